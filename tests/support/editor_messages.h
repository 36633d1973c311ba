#pragma once

#include <string>

// The editor's own words for a map picture it cannot show.
inline const std::string invalid_picture =
    "Invalid PCX file format.\rProbably 24 bit or higher image.";
