#pragma once
// The program's string resources, read by numeric id. Texts are Latin-1 (one byte a character).

#include <string>

namespace zelvane {

/// The resource text of `id`, or the empty text when there is none.
const std::string& LoadResString(int id);

}  // namespace zelvane
