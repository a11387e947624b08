#pragma once

#include <mutex>

// An interrupted run leaves no process and no folder behind.
namespace vesk::bench {

// Before any thread starts: SIGINT and SIGTERM then end the children, remove the folders and exit.
void cleanUpWhenInterrupted();

// Once a signal has come, the clean-up ends the process: the main thread, which may fail for it
// as the children go, waits here instead of ending it first.
void awaitCleanUpIfInterrupted();

// Held while a child is started, so that the clean-up either comes first, and this never returns,
// or finds the child.
std::unique_lock<std::mutex> holdCleanUp();

}  // namespace vesk::bench
