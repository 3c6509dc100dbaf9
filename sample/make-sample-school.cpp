// Writes the small sample school of sample/kvt21 (ten students, a few
// entries each) from the synthetic-school generator of the benchmarks:
//   c++ -std=c++20 -I. sample/make-sample-school.cpp -o /tmp/make-sample && /tmp/make-sample sample/kvt21
#include <filesystem>
#include <iostream>

#include "tests/support/SyntheticSchool.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-sample-school FOLDER\n";
    return 2;
  }
  kvt::synthetic::SchoolOptions options;
  options.students = 10;
  options.entries = 40;
  options.lastDay = 30;
  std::filesystem::create_directories(argv[1]);
  kvt::synthetic::WriteSyntheticSchool(argv[1], options);
  return 0;
}
