// The temporary handheld folder of the handheld's tests.
#include "test_folder.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "handheld_folder.h"

TestFolder::TestFolder() {
  char path[] = "/tmp/handheld-test-XXXXXX";
  if (mkdtemp(path) == nullptr) ADD_FAILURE() << "no temporary folder";
  m_path = path;
}

TestFolder::~TestFolder() { std::system(("rm -rf '" + m_path + "'").c_str()); }

void TestFolder::Put(const std::string& fileName, const std::string& name,
                     const std::vector<std::vector<uint8_t>>& records, uint16_t attributes) const {
  PalmDatabase db;
  db.name = name;
  db.attributes = attributes;
  db.creator = 0x5A484D51;  // ZHMQ
  db.type = 0x4B464544;     // KFED
  db.creationDate = db.modificationDate = 3870000000u;
  for (size_t i = 0; i < records.size(); ++i) {
    PalmRecord record;
    record.uniqueId = static_cast<uint32_t>(i + 1);
    record.data = records[i];
    db.records.push_back(record);
  }
  db.uniqueIdSeed = static_cast<uint32_t>(records.size() + 1);
  ASSERT_EQ(HandheldFolder::Save(File(fileName), db), 0) << fileName;
}

std::map<std::string, std::vector<uint8_t>> TestFolder::Files() const {
  std::map<std::string, std::vector<uint8_t>> files;
  DIR* dir = opendir(m_path.c_str());
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") files[name] = FileBytes(File(name));
  }
  closedir(dir);
  return files;
}

PalmDatabase TestFolder::Read(const std::string& fileName) const {
  std::vector<uint8_t> bytes = FileBytes(File(fileName));
  PalmDatabase db;
  EXPECT_EQ(ParsePalmDatabase(bytes.data(), bytes.size(), &db), PalmDbError::kOk) << fileName;
  return db;
}

std::string TestFolder::DescribedByPalmPdb(const std::string& fileName) const {
  std::string command = std::string("perl '") + HANDHELD_TEST_DIR + "/describe_pdb.pl' '" + File(fileName) + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  EXPECT_EQ(pclose(pipe), 0) << output;
  return output;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string FileText(const std::string& path) {
  std::vector<uint8_t> bytes = FileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}
