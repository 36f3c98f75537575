// The floor of identifying files from the command line: per file an open, one read of the
// header, a close and one line out, the output buffered as the tool's is.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  static char out[1 << 16];
  std::setvbuf(stdout, out, _IOFBF, sizeof out);
  char header[0x18E];
  for (int i = 1; i < argc; ++i) {
    const int fd = ::open(argv[i], O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 1;
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    const char* code =
        got == sizeof header && std::memcmp(header + 0x100, "SEGA", 4) == 0 ? "S1" : "?";
    std::printf("%s\t%s\t%s\n", code, "Sonic the Hedgehog", argv[i]);
  }
  return 0;
}
