#pragma once

// An interrupted run leaves no process and no folder behind.
namespace vesk::bench {

// Before any thread starts: SIGINT and SIGTERM then end the children, remove the folders and exit.
void cleanUpWhenInterrupted();

}  // namespace vesk::bench
