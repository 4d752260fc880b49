// padvinder-save: the support tool for the player's save file (playerDataSaved08.gd).
//
//   padvinder-save dump FILE.gd          prints the record as JSON
//   padvinder-save write IN.json OUT.gd  writes a save from that JSON
//   padvinder-save new OUT.gd            writes the record of a new save
//
// Exit status 0 on success, 2 when a file cannot be read or written (the reason on stderr),
// 1 for a wrong command line.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "progression/data_manager.h"
#include "progression/player_data_json.h"
#include "progression/save_file_format.h"

namespace {

using padvinder::PlayerDataSerializable;

int Failure(const std::string& reason) {
  std::cerr << "padvinder-save: " << reason << "\n";
  return 2;
}

int Write(const PlayerDataSerializable& data, const std::string& out) {
  std::string error;
  if (!engine::Files::WriteAtomic(out, padvinder::SaveFileFormat::Encode(data), &error)) return Failure(error);
  return 0;
}

int Dump(const std::string& file) {
  std::string error;
  const auto bytes = engine::Files::ReadBounded(file, padvinder::SaveFileFormat::MaxBytes, &error);
  if (!bytes) return Failure("cannot read " + error);
  const auto decoded = padvinder::SaveFileFormat::Decode(*bytes);
  if (!decoded.Data) return Failure(file + " is no save file: " + decoded.Error);
  std::cout << padvinder::PlayerDataJson::Write(*decoded.Data);
  return 0;
}

int FromJson(const std::string& in, const std::string& out) {
  std::string error;
  // The JSON form of a save spells out what the file packs: it is read with the limit of content text.
  const auto text = engine::Files::ReadBounded(in, engine::Files::MaxContentBytes, &error);
  if (!text) return Failure("cannot read " + error);
  const auto parsed = padvinder::PlayerDataJson::Read(*text);
  if (!parsed.Data) return Failure(in + ": " + parsed.Error);
  return Write(*parsed.Data, out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads and writes Padvinder's save file (playerDataSaved08.gd)."};
  app.require_subcommand(1);

  std::string dumpFile;
  CLI::App* dump = app.add_subcommand("dump", "Print the record of a save file as JSON");
  dump->add_option("FILE", dumpFile, "the save file")->required();

  std::string jsonIn;
  std::string jsonOut;
  CLI::App* write = app.add_subcommand("write", "Write a save file from JSON in the shape dump prints");
  write->add_option("IN", jsonIn, "the JSON file")->required();
  write->add_option("OUT", jsonOut, "the save file to write")->required();

  std::string newOut;
  CLI::App* fresh = app.add_subcommand("new", "Write the record of a new save");
  fresh->add_option("OUT", newOut, "the save file to write")->required();

  CLI11_PARSE(app, argc, argv);

  if (dump->parsed()) return Dump(dumpFile);
  if (write->parsed()) return FromJson(jsonIn, jsonOut);
  return Write(padvinder::DataManager::NewSave(), newOut);
}
