#pragma once

#include <cstdint>

namespace xrv::platform {

// One accept on a listening socket, made by the program itself so that it has the system's own
// answer at once.
struct AcceptResult {
    std::intptr_t descriptor = -1;  // the connection taken, when one waited and could be taken
    int error = 0;                  // the system's number when the accept failed, else 0
    bool outOfDescriptors = false;  // it failed for want of a descriptor
};
AcceptResult acceptWaiting(std::intptr_t listening);
// For a connection taken that nothing else took over.
void closeAccepted(std::intptr_t descriptor);

// One descriptor held in reserve, so that a process out of descriptors can still take the
// connection waiting on a listening socket off its queue and close it, rather than be woken for
// it again and again. On Windows it holds nothing and sheds nothing.
class SpareDescriptor {
  public:
    SpareDescriptor();
    ~SpareDescriptor();
    SpareDescriptor(const SpareDescriptor&) = delete;
    SpareDescriptor& operator=(const SpareDescriptor&) = delete;

    void shedWaitingConnection(std::intptr_t listening);

  private:
    int fd_ = -1;
};

}  // namespace xrv::platform
