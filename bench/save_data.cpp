// The save file: encoding plus decoding a full record (goal: under 10 us, and at least 10 times
// as fast as the .NET BinaryFormatter on the same record: tools/save-fixtures/run.sh bench), and one save with
// fsync and rename against a bare write + fsync + rename of the same bytes in the same run
// (goal: at most 1.3 times as long).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "progression/data_manager.h"
#include "progression/file_load_and_save.h"
#include "progression/save_file_format.h"

namespace {

using padvinder::CollectibleSerializable;
using padvinder::PlayerDataSerializable;

// A player at the end of the game: every level scored, 20 collectibles, colours chosen.
PlayerDataSerializable FullRecord() {
  PlayerDataSerializable d = padvinder::DataManager::NewSave();
  d.Name = "Zoë van der Berg";
  d.Rank = PlayerDataSerializable::PlayerRank::OrionVlootAdmiraal;
  d.Sex = PlayerDataSerializable::PlayerSex::Female;
  d.Score = 123456;
  d.HairColor = padvinder::SerializableColor(0.1f, 0.25f, 1.0f);
  d.SkinColor = padvinder::SerializableColor(0.9f, 0.7f, 0.6f);
  d.HairGirlColor = padvinder::SerializableColor(0.5f, 0.2f, 0.1f);
  d.SkinGirlColor = padvinder::SerializableColor(0.8f, 0.6f, 0.5f);
  d.OrionUnlockedLevels = d.KalambiUnlockedLevels = d.TistiUnlockedLevels = 6;
  for (auto& [world, count] : d.WorldDico) count = 6;
  const char* const names[] = {"Totem", "Artefact", "Kristal", "Schelp", "Ster"};
  for (int i = 0; i < 20; ++i) d.Collectibles.emplace_back(names[i % 5], 100 + i, i % 3 != 1);
  const char* const worlds[] = {"01_Orion_0", "02_Kalambi_0", "03_Tisti_0"};
  for (int w = 0; w < 3; ++w) {
    for (int level = 1; level <= 6; ++level) d.ScoreDico[worlds[w] + std::to_string(level)] = 1000 * w + 37 * level;
  }
  return d;
}

void EncodeDecode(benchmark::State& state) {
  const PlayerDataSerializable record = FullRecord();
  for (auto _ : state) {
    const std::string bytes = padvinder::SaveFileFormat::Encode(record);
    auto decoded = padvinder::SaveFileFormat::Decode(bytes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(EncodeDecode)->Unit(benchmark::kMicrosecond);

void Encode(benchmark::State& state) {
  const PlayerDataSerializable record = FullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(padvinder::SaveFileFormat::Encode(record));
  state.counters["bytes"] = static_cast<double>(padvinder::SaveFileFormat::Encode(record).size());
}
BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);

void Decode(benchmark::State& state) {
  const std::string bytes = padvinder::SaveFileFormat::Encode(FullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(padvinder::SaveFileFormat::Decode(bytes));
}
BENCHMARK(Decode)->Unit(benchmark::kMicrosecond);

// The least a crash-safe replacement of the file can do: write, fsync, rename, fsync the
// directory.
void BareReplace(const std::filesystem::path& path, const std::string& bytes) {
  const std::string temp = path.string() + ".bare";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
    std::abort();
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

double MedianMicros(std::vector<std::chrono::steady_clock::duration> samples) {
  std::sort(samples.begin(), samples.end());
  return std::chrono::duration<double, std::micro>(samples[samples.size() / 2]).count();
}

// One save and one bare replacement of the same bytes per iteration, in turns, so that both
// meet the same disk; reports each one's median (fsync times have long tails) and the ratio.
void SaveAgainstBareWrite(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("padvinder-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const PlayerDataSerializable record = FullRecord();
  const std::string bytes = padvinder::SaveFileFormat::Encode(record);
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::duration> save;
  std::vector<Clock::duration> bare;
  bool saveFirst = true;  // the order alternates, so that neither pays for the other's flush
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool doSave = (turn == 0) == saveFirst;
      const auto t0 = Clock::now();
      if (doSave) {
        if (!padvinder::FileLoadAndSave::SaveFile(record, dir, "playerDataSaved08")) std::abort();
      } else {
        BareReplace(dir / "bare.gd", bytes);
      }
      (doSave ? save : bare).push_back(Clock::now() - t0);
    }
    saveFirst = !saveFirst;
  }
  const double saveMedian = MedianMicros(save);
  const double bareMedian = MedianMicros(bare);
  state.counters["save_us"] = saveMedian;
  state.counters["bare_us"] = bareMedian;
  state.counters["ratio"] = saveMedian / bareMedian;
  std::filesystem::remove_all(dir);
}
BENCHMARK(SaveAgainstBareWrite)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

// With PADVINDER_WRITE_RECORD=FILE the full record's save file is written there first, so that
// the .NET formatter runs on the same record (tools/save-fixtures/run.sh bench).
int main(int argc, char** argv) {
  if (const char* out = std::getenv("PADVINDER_WRITE_RECORD")) {
    std::ofstream(out, std::ios::binary) << padvinder::SaveFileFormat::Encode(FullRecord());
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
