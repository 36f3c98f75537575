#pragma once
// Byte buffers and the result of an operation, shared by every part of the core.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zelvane {

using Bytes = std::vector<std::uint8_t>;

/// Success, or a failure with a text for the user. Failures are never silent: callers must look.
class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return {}; }
  static Status Fail(std::string why) { return Status(std::move(why)); }

  bool ok() const { return !failed_; }
  const std::string& error() const { return error_; }

 private:
  explicit Status(std::string why) : error_(std::move(why)), failed_(true) {}
  std::string error_;
  bool failed_ = false;
};

/// "cannot <action> <path>: <the system's reason>", from errno.
Status SystemFailure(const std::string& action, const std::string& path);

}  // namespace zelvane
