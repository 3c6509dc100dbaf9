#pragma once
// What a program's entry keeps alive until its run ends (its program
// state), dropped newest first after the windows are gone. Both the
// desktop and the headless program contexts hold one.

#include <memory>
#include <vector>

namespace kvt::ui {

class KeptObjects {
 public:
  KeptObjects() = default;
  KeptObjects(const KeptObjects&) = delete;
  KeptObjects& operator=(const KeptObjects&) = delete;
  ~KeptObjects() { ReleaseKept(); }

  template <class T>
  T& Keep(std::unique_ptr<T> object) {
    T& kept = *object;
    kept_.push_back(std::shared_ptr<void>(std::move(object)));
    return kept;
  }
  void ReleaseKept() {
    while (!kept_.empty()) kept_.pop_back();
  }

 private:
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace kvt::ui
