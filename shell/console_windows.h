#pragma once
// Windows only: what the program's command line and standard streams need there to carry UTF-8.
#ifdef _WIN32
#include <string>
#include <vector>

namespace coffrely::shell {

// The program's arguments as UTF-8, read from the wide command line: the narrow argv holds
// them in the ANSI code page, where a "₹" in a JSON argument is already lost.
std::vector<std::string> utf8Arguments();

// Standard input and output as bytes (no "\r\n" written for "\n", no end at a ^Z), and a
// console that shows UTF-8 as such.
void useBinaryStandardStreams();

}  // namespace coffrely::shell
#endif
