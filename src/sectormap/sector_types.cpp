#include "sectormap/sector_types.h"

#include "core/declarations.h"

void fill_sector_types() {
    for (int index = 0; index < static_cast<int>(sector_type_names.size()); ++index) {
        state.sector_types[index] = sector_type_names[static_cast<std::size_t>(index)];
    }
}
