// Storey: plays the game found in the data folder or in "Data.pak".
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/memory/huge_page_heap.h"

int main(int argc, char** argv)
{
    // Room for what start-up allocates on this thread, with a margin.
    PlaceHeapOnHugePages(std::size_t{64} << 20);
    return RunStorey(std::vector<std::string>(argv, argv + argc));
}
