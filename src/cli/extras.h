// The commands tarmaq-cli leaves to tarmaq-cli-extras, which needs Qt, curl and GMime:
// tarmaq-cli itself links neither, so a command of the core starts in a few milliseconds.
#pragma once

namespace tarmaq::cli {

// The program beside this one named tarmaq-cli-extras, run in place of this process with
// the same arguments (argv[0] aside); returns only when it cannot be run, with the exit
// status 2 and the reason on the error stream.
int runExtras(char** argv);

}  // namespace tarmaq::cli
