/*
 * Gives the shared converter window its captions, a dialog that opens a binary ROM and one that
 * saves an SMD ROM, with ConvertBinToSmd as the conversion between them.
 */
#include "utilities/windows/frmBINtoSMD.h"

#include "utilities/core/SmdBin.h"

namespace zelvane {
namespace {

// Latin-1: "\xDF" is the sharp s.
const ConverterTexts kTexts = {
    "BIN -> SMD Converter",
    "&Binary ROM to use",
    "&SMD ROM to create",
    "Sometimes, you may want to convert Binary format ROMs to Super Magic Drive (SMD) format. "
    "This may be the case when you own an SMD and want to play a game using it. Or, like the "
    "recently released Sonic 3 \xDF"
    "ETA HOAX ROM, create an SMD file and make it look like a ROM dump.",
    {{{"Select Binary ROM", "Binary ROM Files (*.BIN)|*.BIN", FileDialogMode::Open},
      {"Save SMD File", "SMD ROM Files (*.SMD)|*.SMD", FileDialogMode::Save}}},
};

}  // namespace

// The description in kTexts is split after \xDF because a hex escape would otherwise also take in
// the E that follows, which is a hex digit.
frmBINtoSMD::frmBINtoSMD(QWidget* parent) : ConverterWindow(kTexts, ConvertBinToSmd, parent) {}

}  // namespace zelvane
