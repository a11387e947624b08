#pragma once

#include <sys/types.h>

#include <mutex>

// An interrupted run leaves no process and no folder behind.
namespace vesk::bench {

// Before any thread starts: SIGINT and SIGTERM then stop the child, remove the folders and exit.
void cleanUpWhenInterrupted();

// Held while a child is spawned and noted, so that the clean-up misses none.
std::unique_lock<std::mutex> lockChildren();
void noteChild(pid_t child);  // 0 once it has ended

}  // namespace vesk::bench
