// A core that reaches up into a window.
#include "editors/windows/frmS1.h"
