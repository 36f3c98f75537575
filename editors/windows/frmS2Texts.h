/*
 * The second game editor's tab titles, zone row and frame labels, and every string its WAV
 * importer shows. A "%1" in a string is filled in by the importer with QString::arg. The newline
 * in the confirmation text is where the importer inserts its format line. A refusal or a failure
 * always shows kRefusedTitle as its title.
 */
#pragma once
// The second game editor's own texts, in one place. UTF-8.

namespace zelvane::frmS2Texts {

// An "&" marks the letter that Alt takes to a tab or button; no two in the window share one.
inline constexpr const char* kTabs[] = {"2P &Vs. Text Editing", "Level &Playlist", "&Level Icons",
                                        "&Copyright",           "C&heat Codes",    "&WAV Importer"};
inline constexpr const char* kOnePlayerFrame = "1P Zones";
inline constexpr const char* kTwoPlayerFrame = "2P Zones";
inline constexpr const char* kOnePlayerRows[] = {
    "Emerald Hill:", "Chemical Plant:", "Aquatic Ruin:", "Casino Night:",
    "Hill Top:",     "Mystic Cave:",    "Oil Ocean:",    "Metropolis:",
    "Sky Chase:",    "Wing Fortress:",  "Death Egg:",    "Hidden Palace:"};
// The two-player frame has only three rows, against the twelve rows for one player.
inline constexpr const char* kTwoPlayerRows[] = {"Emerald Hill:", "Mystic Cave:", "Casino Night:"};
// There are thirteen icon rows: the first eleven one-player zones, then Special Stage and Sound
// Test instead of Hidden Palace.
inline constexpr const char* kIconRows[] = {
    "Emerald Hill:", "Chemical Plant:", "Aquatic Ruin:", "Casino Night:", "Hill Top:",
    "Mystic Cave:",  "Oil Ocean:",      "Metropolis:",   "Sky Chase:",    "Wing Fortress:",
    "Death Egg:",    "Special Stage:",  "Sound Test:"};
inline constexpr const char* kLevelSelectFrame = "Level Select";
inline constexpr const char* kDebugFrame = "Debug";

inline constexpr const char* kWavPrompt = "Select a WAV file to import into Sonic 2.";
inline constexpr const char* kBrowse = "&Browse...";
inline constexpr const char* kImport = "&Import!";
inline constexpr const char* kWavNotice =
    "Notice: The WAV to import must be in 22,050Hz 8-bit Mono PCM format. Any other format may "
    "cause unpredictable results. The WAV must also not exceed 25,004 bytes.";
inline constexpr const char* kWavDialogTitle = "Select WAV File";
// BuildWavImporter hands this to the open dialog, together with its title and the rule that the
// file must exist.
inline constexpr const char* kWavFilter = "WAV Files (*.WAV)|*.WAV";

// The three refusals and a failed plan, build or write all use this title.
inline constexpr const char* kRefusedTitle = "WAV Import!";
inline constexpr const char* kTooLarge = "The WAV must be 25,004 bytes or less.";
// Shown when the plan's refusal is TooShort.
inline constexpr const char* kTooShort =
    "The WAV must be at least 56 bytes long: its first 56 bytes are its header.";
// %1: the converted sound's length in seconds.
inline constexpr const char* kTooLong =
    "The WAV is too long: converted to 22,050Hz 8-bit Mono it lasts %1 seconds. The sample "
    "holds 24,949 bytes, about 1.13 seconds.";
inline constexpr const char* kConfirmTitle = "WAV Import";
// AcceptPlan inserts a newline and the format line just before this newline. The result reads: the
// warning, then "The WAV is …", then the question, each on its own line.
inline constexpr const char* kConfirm =
    "WARNING: The WAV import will take place immediately.\nAre you sure you want to do this?";
// %1: the file's format, as "44,100 Hz 16-bit stereo PCM".
inline constexpr const char* kWillConvert =
    "The WAV is %1; it will be converted to 22,050Hz 8-bit Mono.";
// %1 as above, for a sound already in the sample's format.
inline constexpr const char* kAsItIs = "The WAV is %1; its sound is written as it is.";
// Chosen instead of the two format lines when the plan's format is not readable, so it takes no
// %1.
inline constexpr const char* kUnknownFormat =
    "The WAV's format is unknown; its bytes after the first 56 are written as they are.";
// %1 is the error text of whichever step failed: planning, building or writing.
inline constexpr const char* kFailed = "The WAV was not imported.\n%1";
inline constexpr const char* kFinishedTitle = "Finished!";
// Shown only after the plan was accepted and both the build and the write succeeded.
inline constexpr const char* kFinished = "Finished importing the WAV.";

}  // namespace zelvane::frmS2Texts
