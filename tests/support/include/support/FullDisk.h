#pragma once
// Writes that fail as on a full disk, for tests of a store that cannot save.
#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

/// While it lives, no write of this process can grow a file (the tests run as root, so a folder's
/// mode would not stop them); the file-size signal is ignored, so the write fails instead.
class FullDisk {
  public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace testsupport
