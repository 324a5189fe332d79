// The interim rule of the objects of Feldra's specials (810..826), spell
// cards (850..858) and card-driven actions (900..922), until each id has its
// own: shots fly on their angle and end on contact, sparks drift, glows
// ride their parent, everything else plays its animation once; all end at
// the stage box or when their owner is hit.
#include "earlier/fighters/feldra/Feldra.h"

namespace dorna {

bool FeldraObject::UpdateLaterObject() {
    const int16_t id = actionId;
    const bool later =
        (id >= 810 && id <= 826) || (id >= 850 && id <= 858) || (id >= 900 && id <= 922);
    if (!later) return false;
    if (contactState == 5 || BreakOnOwnerHit(0, 0, 4)) {
        End();
        return true;
    }
    const int16_t s = Seq();
    if (s >= 4 && s <= 7) {
        SparkStep();
        if (alive <= 0) return true;
    } else if (s >= 8 && s <= 11) {
        if (!GlowStep()) return true;
    } else if (remainingHits > 0 || contactState != 0) {
        if (contactState != 0 && contactState != 6) {
            End();
            return true;
        }
        CountGrazeAndRearm(0);
        if (P(1) != 0.0f) Aim();
    } else if (actionTicks >= 240) {
        End();
        return true;
    }
    Finish();
    return true;
}

}  // namespace dorna
