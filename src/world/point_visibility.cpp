/*
 * Spends up to five MapRayCast calls on one object, so hidden objects cost the most.
 */
#include "world/point_visibility.h"

bool IsPointVisible(const SightLevel& level, const SightTiles& tiles, const sf::Vector3f& right,
                    const sf::Vector3f& point, const sf::Vector3f& eye, float size)
{
    const sf::Vector3f across = right * size;
    const sf::Vector3f halfAcross = right * size * 0.5f;
    for (const sf::Vector3f& test : {point + across, point - across, point + halfAcross, point - halfAcross, point}) {
        // A line leaving above the top storey, or without length, also counts as free.
        if (!MapRayCast(level, tiles, test, eye, true).hit)
            return true;
    }
    return false;
}
