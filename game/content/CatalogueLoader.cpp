/*
 * Turns the vehicle catalogue's JSON into a CatalogueContent, checking ranges as it goes and
 * stopping with a ContentError at the first value it refuses. Load parses the file and hands each
 * array item, wrapped in its own ContentReader, to ReadCar or ReadTrailer. Cars are read before
 * trailers because the number of cars decides how many offsets a trailer must list.
 */
#include "game/content/CatalogueLoader.h"

#include "game/content/ContentReader.h"

namespace game {

namespace {

using Catalogue = CatalogueContent;

// Keys match the file's text exactly, so "Hatch" with a capital is refused.
const std::map<std::string, Catalogue::BodyStyle> BODY_STYLES{
    {"hatch", Catalogue::BodyStyle::Hatch}, {"sedan", Catalogue::BodyStyle::Sedan},
    {"pickup", Catalogue::BodyStyle::Pickup}, {"van", Catalogue::BodyStyle::Van},
    {"sports", Catalogue::BodyStyle::Sports}, {"jeep", Catalogue::BodyStyle::Jeep},
    {"bus", Catalogue::BodyStyle::Bus}, {"truck", Catalogue::BodyStyle::Truck},
    {"buggy", Catalogue::BodyStyle::Buggy}};
const std::map<std::string, Catalogue::CargoKind> CARGO_KINDS{
    {"crate", Catalogue::CargoKind::Crate}, {"barrel", Catalogue::CargoKind::Barrel},
    {"log", Catalogue::CargoKind::Log}};

Catalogue::Car ReadCar(const ContentReader& r) {
  Catalogue::Car car;
  car.Name = r.String("name");
  car.Style = r.Choice("style", BODY_STYLES);
  car.Size = r.Size("size");
  car.Colour = r.Colour("colour");
  // Left out, the colour stays at the default the Car struct gave it.
  car.CabinColour = r.Colour("cabinColour", car.CabinColour);
  car.Mass = r.Float("mass", 200.0f, 20000.0f);
  car.EnginePower = r.Float("enginePower", 10.0f, 2000.0f);
  car.EngineTorque = r.Float("engineTorque", 20.0f, 5000.0f);
  car.MaxSteerAngle = r.Float("maxSteerAngle", 5.0f, 60.0f);
  car.WheelRadius = r.Float("wheelRadius", 0.15f, 1.0f);
  car.WheelWidth = r.Float("wheelWidth", car.WheelWidth, 0.05f, 1.0f);
  // Size must already be read, as its length caps the wheel base; a body shorter than 1 m leaves
  // an empty range, so no wheel base passes.
  car.WheelBase = r.Float("wheelBase", 1.0f, car.Size.z);
  // With a body 1.8 m wide the track may reach 2.4 m.
  car.Track = r.Float("track", 0.8f, car.Size.x + 0.6f);
  car.Hitch = r.Vec3("hitch");
  // Forward is +z, so the hitch must lie in the rear quarter: a 4 m car needs z at or below -1.
  if (car.Hitch.z > -car.Size.z * 0.25f) r.Fail("hitch", "the trailer hitch must be at the rear of the car");
  car.CameraAim = r.Vec3("cameraAim", car.CameraAim);
  car.StartPosition = r.Vec3("startPosition");
  car.StartRotation = r.Rotation("startRotation");
  return car;
}

Catalogue::Cargo ReadCargo(const ContentReader& r) {
  Catalogue::Cargo cargo;
  cargo.Kind = r.Choice("kind", CARGO_KINDS);
  cargo.Count = r.Int("count", 1, 16);
  cargo.RewardCoins = r.Int("reward", 0, 100000);
  cargo.Size = r.Size("size");
  cargo.Mass = r.Float("mass", 0.5f, 2000.0f);
  cargo.Colour = r.Colour("colour");
  return cargo;
}

Catalogue::Trailer ReadTrailer(const ContentReader& r, size_t carCount) {
  Catalogue::Trailer trailer;
  trailer.Name = r.String("name");
  trailer.BedSize = r.Size("bedSize");
  trailer.Colour = r.Colour("colour");
  trailer.Mass = r.Float("mass", 20.0f, 10000.0f);
  trailer.TongueLength = r.Float("tongueLength", 0.3f, 4.0f);
  trailer.WheelRadius = r.Float("wheelRadius", 0.15f, 1.0f);
  trailer.Track = r.Float("track", 0.5f, trailer.BedSize.x + 0.6f);
  trailer.Load = ReadCargo(r.Object("cargo"));
  trailer.StartPosition = r.Vec3("startPosition");
  trailer.StartRotation = r.Rotation("startRotation");
  trailer.Offsets = r.Points("offsets", carCount, "needs one offset per car");
  // Points has refused a short list by now, so this catches one that is too long; the offsets are
  // indexed by car number.
  if (trailer.Offsets.size() != carCount) r.Fail("offsets", "needs exactly one offset per car");
  return trailer;
}

}  // namespace

CatalogueContent CatalogueLoader::Load(const std::filesystem::path& file) {
  auto document = ContentReader::ParseFile(file);
  ContentReader root(document, file.string());
  Catalogue catalogue;
  catalogue.File = file.string();
  auto cars = root.Items("cars", 1);
  if (cars.size() > MAX_CARS) root.Fail("cars", "the progress record has room for 20 cars at most");
  for (auto& item : cars) catalogue.Cars.push_back(ReadCar(item));
  auto trailers = root.Items("trailers", 1);
  if (trailers.size() > MAX_TRAILERS) root.Fail("trailers", "there are offset lists for 3 trailers at most");
  for (auto& item : trailers) catalogue.Trailers.push_back(ReadTrailer(item, catalogue.Cars.size()));
  return catalogue;
}

}  // namespace game
