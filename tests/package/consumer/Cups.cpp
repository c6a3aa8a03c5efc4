/*
 * Describes Cup to the registry when the program calls registerTypes, with a default constructor
 * and one property.
 */
#include "Cups.h"

#include <vlmKalidor/Registration.h>

namespace cups {

VLMKALIDOR_REGISTRATION(registerTypes)
{
    const vlmKalidor::ValueClassReflector<Cup> cup("cups::Cup", [](vlmKalidor::ValueClassBuilder<Cup>& r) {
        r.constructor<>();
        r.property("millilitres", &Cup::millilitres);
    });
}

} // namespace cups
