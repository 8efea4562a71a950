// Whether the driver answers occlusion queries; asked once at start-up.
#pragma once

bool ProbeOcclusionQueries();
