/*
 * Builds a failed Status from the system's errno reason for an action on a path.
 */
#include "common/Status.h"

#include <cerrno>
#include <cstring>

namespace zelvane {

Status SystemFailure(const std::string& action, const std::string& path) {
  return Status::Fail("cannot " + action + " " + path + ": " + std::strerror(errno));
}

}  // namespace zelvane
