// The process entry and the engine start-up.
#pragma once

#include <string>

// Runs the whole game; returns the process exit code.
int KwarnelMain();
bool InitEngine();
void StartLevel(std::string fileName);
