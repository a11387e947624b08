#pragma once

// An interrupted run leaves no process and no folder behind.
namespace vesk::bench {

// Before any thread starts: SIGINT and SIGTERM then end the children, remove the folders and exit.
void cleanUpWhenInterrupted();

// Once a signal has come, the clean-up ends the process: the main thread, which may fail for it
// as the children go, waits here instead of ending it first.
void awaitCleanUpIfInterrupted();

}  // namespace vesk::bench
