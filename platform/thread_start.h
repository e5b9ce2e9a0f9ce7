#pragma once
// Starting a thread, through a seam for tests: the system may refuse a
// thread (a process limit, too little memory), which std::thread reports as
// std::system_error. Tests make StartThread refuse once a number of threads
// has been started, since root is not held to a process limit.

#include <functional>
#include <thread>

// A thread running work; throws std::system_error when the system (or a
// test's limit) refuses it.
std::thread StartThread(std::function<void()> work);

// For its lifetime, StartThread starts at most allowed threads and refuses
// every one after them with EAGAIN, as the system does at its limit.
class ScopedThreadLimit {
public:
    explicit ScopedThreadLimit(int allowed);
    ~ScopedThreadLimit();
    ScopedThreadLimit(const ScopedThreadLimit&) = delete;
    ScopedThreadLimit& operator=(const ScopedThreadLimit&) = delete;
};
