// A temporary handheld folder for the handheld's tests, removed at the end, with helpers to
// put databases in it and look at its files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "palm_database.h"

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

  // Writes a database of that name (creator ZHMQ, type KFED) with these records, ids 1, 2, ...
  void Put(const std::string& fileName, const std::string& name, const std::vector<std::vector<uint8_t>>& records,
           uint16_t attributes = kPalmDbBackup) const;
  // Every file's bytes by name.
  std::map<std::string, std::vector<uint8_t>> Files() const;
  // The database in a file, read by our own reader; fails the test when it is not valid.
  PalmDatabase Read(const std::string& fileName) const;
  // What Palm::PDB reads from a file (see describe_pdb.pl).
  std::string DescribedByPalmPdb(const std::string& fileName) const;

 private:
  std::string m_path;
};

std::vector<uint8_t> Bytes(const std::string& text);
std::vector<uint8_t> FileBytes(const std::string& path);
std::string FileText(const std::string& path);
