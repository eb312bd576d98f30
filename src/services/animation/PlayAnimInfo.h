#pragma once
// PlayAnimInfo: a play request that waits until the skeleton is ready (see ManagerSkeleton).

#include <string>

namespace Kolvar {

struct PlayAnimInfo {
    std::string animName;   // animation to play
    bool loop = true;       // play in a loop
    bool playAgain = true;  // restart even if this animation is already current on the track
    int track = 0;          // animation track
};

}  // namespace Kolvar
