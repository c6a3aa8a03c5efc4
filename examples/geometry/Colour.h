/*
 * Names four colours, with values from 0 for Black to 3 for Blue.
 */
#ifndef GEO_COLOUR_H
#define GEO_COLOUR_H

namespace geo {

enum class Colour
{
    Black,
    Red,
    Green,
    Blue
};

} // namespace geo

#endif
