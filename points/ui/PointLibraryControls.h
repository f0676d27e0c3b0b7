// The controls both point libraries share: the report list and the row of buttons under it.
#pragma once

#include "platform/Types.h"
#include "points/ui/PointsResource.h"
