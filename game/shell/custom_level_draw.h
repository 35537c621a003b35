// The in-game screen's parts for a level from outside the set: the seed or level label, the
// search panel, the refusal and the solved panel.
#pragma once

// In place of the level counter: "LEVEL" over "--" for a given level, "SEED" (or "DAILY") over
// the seed of a generated one.
void DrawCustomLevelCounter();
// PhaseCustomSearch: what is searched, how far it is and that Escape cancels.
void DrawCustomSearchPanel();
// PhaseCustomRefused: no solution within the solver's budget, or no level found.
void DrawCustomRefusedPanel();
// PhaseSolved of a custom level: what the next click brings.
void DrawCustomSolvedPanel();
