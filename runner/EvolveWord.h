#pragma once
// The floating "+n UPGRADE" text of the stations that upgrade the weapon for the run.
#include <string>

std::string EvolveUpgradeText(int n);
// Shows it on the hub in the positive colour (logged when there is no hub).
void ShowUpgradeText(int n);
