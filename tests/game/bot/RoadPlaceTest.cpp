// Road places along a path walked metre by metre: the search near the last place finds what
// a search of the whole road finds, beside a winding road and across it.
#include "game/bot/RoadPlace.h"

#include <cmath>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/spline/TrackSpline.h"

namespace game {
namespace {

constexpr int ROAD_POINTS = 60;
constexpr float SPACING = 10.0f;  // metres along z between road points
constexpr double REACH = 20.0;

glm::vec3 Winding(int i, float lateral) {
  float z = SPACING * static_cast<float>(i);
  return {20.0f * std::sin(z / 60.0f) + lateral, 0.0f, z};
}

class RoadPlaceTest : public engine::testing::EngineFixture {
 protected:
  engine::Ref<engine::TrackSpline> Line(const std::string& name, std::vector<glm::vec3> points) {
    auto line = engine::GameObject::Create(name)->AddComponent<engine::TrackSpline>();
    line->SetControlPoints(std::move(points));
    return line;
  }

  // Every metre of `path`, placed by the walk and by the whole road's search.
  void ExpectTheWalkMatchesTheWholeSearch(const engine::TrackSpline& road, const engine::TrackSpline& path) {
    const int metres = static_cast<int>(std::ceil(path.Length()));
    RoadPlace walked = RoadPlace::Nearest(road, path.EvaluatePosition(0.0));
    for (int i = 1; i <= metres; ++i) {
      glm::vec3 point = path.EvaluatePosition(static_cast<double>(i) / metres);
      walked = RoadPlace::NearestAround(road, point, walked.Along, REACH);
      ASSERT_NEAR(walked.Along, RoadPlace::Nearest(road, point).Along, 1e-3) << "metre " << i;
    }
  }
};

TEST_F(RoadPlaceTest, AWalkBesideAWindingRoadFindsWhatTheWholeSearchFinds) {
  std::vector<glm::vec3> road, beside;
  for (int i = 0; i < ROAD_POINTS; ++i) {
    road.push_back(Winding(i, 0.0f));
    beside.push_back(Winding(i, 6.0f));
  }
  ExpectTheWalkMatchesTheWholeSearch(*Line("Road", road), *Line("Beside", beside));
}

TEST_F(RoadPlaceTest, AWalkAcrossTheRoadFindsWhatTheWholeSearchFinds) {
  std::vector<glm::vec3> road;
  for (int i = 0; i < ROAD_POINTS; ++i) road.push_back(Winding(i, 0.0f));
  glm::vec3 middle = Winding(ROAD_POINTS / 2, 0.0f);
  auto across = Line("Across", {middle + glm::vec3(-30.0f, 0.0f, 0.0f), middle + glm::vec3(30.0f, 0.0f, 0.0f)});
  ExpectTheWalkMatchesTheWholeSearch(*Line("Road", road), *across);
}

}  // namespace
}  // namespace game
