#include <vlmKalidor/vlmKalidor.h>

#include <iostream>

// Reports the library's name and how many types it registered when loaded.
int main()
{
    std::cout << vlmKalidorGetLibraryName() << ", " << vlmKalidor::Reflection::getTypes().size()
              << " types\n";
    return 0;
}
