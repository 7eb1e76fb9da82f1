// The eight mode flags and how each event of the game leaves them.
#include "game/game.h"

static constexpr double keep = KeepFlag;

//                                       time attack    lost & found   labyrinth      masquerade
//                                       mode   started mode   started mode   started mode   started
const ModeFlags flagsStartButton      = {1,     keep,  0,     keep,  0,     keep,  0,     keep};
const ModeFlags flagsMenuButton       = {1,     0,     0,     keep,  0,     keep,  0,     keep};
const ModeFlags flagsTimeAttackIntro  = {1,     keep,  0,     keep,  keep,  keep,  keep,  keep};
const ModeFlags flagsTimeAttackEnds   = {0,     keep,  1,     keep,  keep,  keep,  keep,  keep};
const ModeFlags flagsLostFoundIntro   = {0,     keep,  1,     keep,  keep,  keep,  keep,  keep};
const ModeFlags flagsLostFoundEnds    = {0,     0,     0,     0,     1,     keep,  keep,  keep};
const ModeFlags flagsLabyrinthIntro   = {0,     keep,  0,     keep,  1,     keep,  keep,  keep};
const ModeFlags flagsLabyrinthFailed  = {0,     0,     0,     0,     0,     0,     1,     0};
// Only a failed turn clears the time attack's flag; in play it is never set while the labyrinth runs.
const ModeFlags flagsLabyrinthLeft    = {keep,  0,     0,     0,     0,     0,     1,     0};
const ModeFlags flagsMasqueradeIntro  = {0,     keep,  0,     keep,  0,     keep,  1,     keep};
const ModeFlags flagsMasqueradeEnds   = {1,     0,     0,     0,     0,     0,     0,     0};

static void setFlag(double& flag, double value) {
    if (value != KeepFlag) flag = value;
}

void handOverModes(const ModeFlags& flags) {
    setFlag(modeTimeAttack, flags.modeTimeAttack);
    setFlag(timeAttackStarted, flags.timeAttackStarted);
    setFlag(modeLostFound, flags.modeLostFound);
    setFlag(lostFoundStarted, flags.lostFoundStarted);
    setFlag(modeLabyrinth, flags.modeLabyrinth);
    setFlag(labyrinthStarted, flags.labyrinthStarted);
    setFlag(modeMasquerade, flags.modeMasquerade);
    setFlag(masqueradeStarted, flags.masqueradeStarted);
}
