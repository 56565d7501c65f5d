// Scenario tests: a whole program on the headless front. Keys in, screen and texts out.
#pragma once
