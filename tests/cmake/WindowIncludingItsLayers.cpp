// A window including only what its library may use.
#include "ui/IMainWindow.h"
#include "utilities/core/LockOn.h"
