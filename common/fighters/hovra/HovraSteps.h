// Steps of Hovra's objects that stand to the letter in both games' Hovra:
// templates over the game's object layout, which each game's Hovra calls
// where its rules take the step.
#pragma once

#include <cstdint>

namespace hovra {

// A volley shot whose hits or 60 updates ran out: no more hits, shrinking
// by 0.85 an update. True once it has shrunk away (ended).
template <class O>
bool ShotShrinksAway(O& o) {
    if (o.remainingHits > 0 && o.actionTicks < 60) return false;
    o.remainingHits = 0;
    o.SetScale(o.scaleX * 0.85f);
    if (o.scaleX > 0.01f) return false;
    o.End();
    return true;
}

// A shot ends once its updates reach its lifetime (parameter 3; a lifetime
// past the counter's range never ends it early). True then.
template <class O>
bool ShotLifetimeEnds(O& o) {
    if (static_cast<float>(o.actionTicks) < o.P(3)) return false;
    o.End();
    return true;
}

// A story orb struck away: no more hits, 0.99 smaller and 6 fainter an
// update. True once it ended with its alpha below 6.
template <class O>
bool OrbFadesAway(O& o) {
    o.remainingHits = 0;
    if (o.Alpha() < 6) {
        o.End();
        return true;
    }
    o.SetScale(o.scaleX * 0.99f);
    o.SetAlpha(static_cast<uint8_t>(o.Alpha() - 6));
    return false;
}

// A falling mass (its sequences 4 and 5): 0.5 gravity; coming down onto
// `ground`, still there in sequence 6. True on that update.
template <class O>
bool MassSettles(O& o, float ground) {
    o.speedY -= 0.5f;
    if (o.speedY >= 0.0f || o.y + o.speedY > ground) return false;
    o.y = ground;
    o.speedX = o.speedY = 0.0f;
    o.SelectSequence(6);
    return true;
}

}  // namespace hovra
