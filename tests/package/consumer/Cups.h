#ifndef CONSUMER_CUPS_H
#define CONSUMER_CUPS_H

// A class registered from a static library, which the program links.
namespace cups {

struct Cup
{
    int millilitres = 250;
};

// Registers Cup. The program must call it: nothing else would make the
// linker keep the registration's object file.
void registerTypes();

} // namespace cups

#endif
