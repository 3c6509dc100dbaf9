#pragma once
// The program's windows by name, made on first use like the original
// platform's automatic form instances: Get("frmMain") makes the window
// object (not loaded) the first time and returns the same object after,
// also across unloads. The program state owns one.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Form.h"

namespace kvt::ui {

class Forms {
 public:
  using Factory = std::function<std::unique_ptr<Form>()>;

  explicit Forms(Host& host) : host_(host) {}
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;
  ~Forms();

  Host& host() const { return host_; }

  // How to make a window; the factory's form must carry that name.
  void Register(std::string name, Factory make);
  template <class T, class... Args>
  void Register(std::string name, Args&... args) {
    Register(std::move(name), [this, &args...] { return std::make_unique<T>(host_, args...); });
  }
  // A window class names itself once (static constexpr kName); these
  // take the name from the class.
  template <class T>
  void Register(Factory make) {
    Register(std::string(T::kName), std::move(make));
  }
  bool Registered(std::string_view name) const;
  // Every registered name, in name order.
  std::vector<std::string> Names() const;

  // The window, made on first use; UiError 5 for an unknown name.
  Form& Get(std::string_view name);
  template <class T>
  T& Get(std::string_view name) {
    return dynamic_cast<T&>(Get(name));
  }
  template <class T>
  T& Get() {
    return Get<T>(T::kName);
  }
  // Get, then Load: window code that touches an unloaded form's controls
  // loads it first, as the original did.
  Form& Loaded(std::string_view name);
  template <class T>
  T& Loaded(std::string_view name) {
    return dynamic_cast<T&>(Loaded(name));
  }
  template <class T>
  T& Loaded() {
    return Loaded<T>(T::kName);
  }
  // The window if it was made, else nullptr (nothing is made).
  Form* Existing(std::string_view name) const;
  // Loaded windows, in the order they were made.
  std::vector<Form*> LoadedForms() const;

  // Unloads every loaded window, the most recently made first (the end of
  // the program); a cancelled unload is ignored.
  void UnloadAll();
  // Destroys every window made (newest first) without unload events: the
  // end of a run, before the program state they use goes.
  void DestroyAll();

 private:
  Host& host_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::vector<std::unique_ptr<Form>> made_;
};

}  // namespace kvt::ui
