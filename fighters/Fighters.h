// The fighters of the later game, registered with the character factory.
#pragma once

// Fills the character factory's constructor of every fighter built so far;
// each new fighter adds its one line.
void InstallFighters();
