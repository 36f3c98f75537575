#pragma once
// The program's string resources, read by numeric id: the texts of the tables that the catalog,
// the editors and the About box keep as typed arrays. Texts are Latin-1.

#include <string>

namespace zelvane {

/// The resource text of `id`, or the empty text when there is none.
const std::string& LoadResString(int id);

}  // namespace zelvane
