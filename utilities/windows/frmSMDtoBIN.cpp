/*
 * Builds the SMD-to-binary converter window by giving the shared converter window this file's
 * captions, help text and dialog settings, plus ConvertSmdToBin as its conversion routine.
 */
#include "utilities/windows/frmSMDtoBIN.h"

#include "utilities/core/SmdBin.h"

namespace zelvane {
namespace {

// The first dialog opens the SMD source and the second saves the binary result, in the same order
// as the two path captions above.
const ConverterTexts kTexts = {
    "SMD -> BIN Converter",
    "&SMD ROM to use",
    "&Binary ROM to create",
    "Zelvane requires binary format ROMs. However, many people have Super Magic Drive (SMD) "
    "formats of the Sonic ROMs and other ROMs. This useful utility will convert any SMD ROM to "
    "Binary ROMs.",
    {{{"Select SMD ROM", "SMD ROM Files (*.SMD)|*.SMD", FileDialogMode::Open},
      {"Save Binary File", "Binary ROM Files (*.BIN)|*.BIN", FileDialogMode::Save}}},
};

}  // namespace

frmSMDtoBIN::frmSMDtoBIN(QWidget* parent) : ConverterWindow(kTexts, ConvertSmdToBin, parent) {}

}  // namespace zelvane
