// Control events: scene-file bindings checked at load, calls with arguments, listeners.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using nlohmann::json;

// Loads small menus from JSON, fires their control events and checks which component methods were
// called. BindingTarget writes each call it gets into a list of strings, and MenuWith builds a
// scene in which one control's event is bound to that target. Load turns the JSON into objects or
// returns its errors, so a test first asserts on that list and only then looks objects up, presses
// or slides the control and compares the recorded strings. Bindings by "ref" point into the loaded
// file, while those by "find" are looked up when the event fires.
class BindingTarget : public eng::MonoBehaviour {
  ENG_COMPONENT(BindingTarget)
 public:
  // Grows in call order, repeats included, and is never cleared, so a second press adds to what
  // the first one left.
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void SetLevel(int n) { calls.push_back("SetLevel " + std::to_string(n)); }
  // std::to_string prints six decimals and the first four characters are kept: 0.25 gives
  // "0.250000" and then "0.25", 1 gives "1.00". Two decimals remain only for values with one digit
  // before the point.
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v).substr(0, 4)); }
  void Show(std::string page, bool animate) { calls.push_back("Show " + page + (animate ? " animated" : "")); }
};

}  // namespace

// A binding's "method" is matched against the names registered here. "Nope" is not among them,
// which the unknown-method rows rely on.
ENG_CLASS(BindingTarget, eng::MonoBehaviour)
ENG_METHOD(Open)
ENG_METHOD(SetLevel)
ENG_METHOD(SetVolume)
ENG_METHOD(Show)
ENG_END()

namespace {

// A canvas "Menu" holding the target, a panel and a control bound by `field`.
json MenuWith(const std::string& controlType, const std::string& field, const json& calls) {
  // Lists are spelled json::array because nlohmann turns a braced list of pairs that start with a
  // string into an object: {{"type", "Canvas"}} is one component object, and the array call around
  // it makes the component list.
  return json::array(
      {{{"name", "Menu"},
        {"components", json::array({{{"type", "Canvas"}}})},
        {"children", json::array({
                         {{"name", "Target"}, {"components", json::array({{{"type", "BindingTarget"}}})}},
                         {{"name", "Panel"}},
                         {{"name", "Control"},
                          {"components",
                           json::array({{{"type", "Image"}}, {{"type", controlType}, {"fields", {{field, calls}}}}})}},
                     })}}});
}

class UiEventTest : public UiTest {
 protected:
  // Searches by path on each call and uses the result unchecked, so the menu must have loaded and
  // its target must still be findable.
  BindingTarget* Target() { return eng::GameObject::Find("/Menu/Target")->GetComponent<BindingTarget>(); }
};

TEST_F(UiEventTest, BadBindingsAreLoadErrorsNamingFileObjectAndField) {
  // SetVolume without "args" fails here because a click carries no value to fill the parameter;
  // the same binding on a slider's onValueChanged loads.
  struct Row {
    const char* what;
    json call;
    const char* mentions;
  } rows[] = {
      {"unknown method of a named component",
       {{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "Nope"}},
       "Nope"},
      {"unknown method on an object", {{"target", {{"ref", "/Menu/Target"}}}, {"method", "Nope"}}, "Nope"},
      {"argument of the wrong type",
       {{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "SetLevel"}, {"args", json::array({"three"})}},
       "argument 1"},
      {"too many arguments",
       {{"target", {{"ref", "/Menu/Target"}}}, {"method", "Open"}, {"args", json::array({1})}},
       "Open"},
      {"a value the click does not have",
       {{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "SetVolume"}},
       "SetVolume"},
      {"missing target", {{"target", {{"ref", "/Menu/Nobody"}}}, {"method", "Open"}}, "/Menu/Nobody"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> errors = Load(MenuWith("Button", "onClick", json::array({r.call})));
    ASSERT_FALSE(errors.empty()) << r.what;
    // A single error has to contain the file, the object, the field and the row's own text;
    // finding them spread over several errors does not count.
    bool named = false;
    for (const std::string& e : errors)
      named = named || (e.find("ui_test.json") != std::string::npos && e.find("/Menu/Control") != std::string::npos &&
                        e.find("onClick") != std::string::npos && e.find(r.mentions) != std::string::npos);
    EXPECT_TRUE(named) << r.what << ": " << errors.front();
    // The rows share one runtime, so objects left by a failed load would also be there for the
    // next row.
    EXPECT_EQ(eng::GameObject::Find("Menu"), nullptr) << "a file with errors leaves nothing behind";
  }
}

TEST_F(UiEventTest, ClickRunsBoundCallsInOrderWithTheirArguments) {
  // Targets come in two forms: with ":BindingTarget" the ref names the component, without it the
  // object, whose component or own method (SetActive) is then called. The integer 1 is accepted
  // for SetVolume's float.
  json calls = json::array({
      {{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "Open"}},
      {{"target", {{"ref", "/Menu/Target"}}}, {"method", "SetLevel"}, {"args", json::array({3})}},
      {{"target", {{"ref", "/Menu/Target"}}}, {"method", "SetVolume"}, {"args", json::array({1})}},
      {{"target", {{"ref", "/Menu/Target"}}}, {"method", "Show"}, {"args", json::array({"Upgrade", true})}},
      {{"target", {{"ref", "/Menu/Panel"}}}, {"method", "SetActive"}, {"args", json::array({false})}},
  });
  ASSERT_EQ(Load(MenuWith("Button", "onClick", calls)), std::vector<std::string>{});
  int listened = 0;
  auto* button = eng::GameObject::Find("/Menu/Control")->GetComponent<eng::Button>();
  int id = button->onClick.AddListener([&listened] { ++listened; });
  button->Press();
  EXPECT_EQ(Target()->calls,
            (std::vector<std::string>{"Open", "SetLevel 3", "SetVolume 1.00", "Show Upgrade animated"}));
  // The click has switched Panel off, so it is reached through its active parent's transform and
  // not by its full path.
  EXPECT_FALSE(eng::GameObject::Find("/Menu")->transform()->Find("Panel")->gameObject()->activeSelf());
  EXPECT_EQ(listened, 1);
  button->onClick.RemoveListener(id);
  button->Press();
  EXPECT_EQ(listened, 1);
  // Each press records four calls on the target, so two presses make 8; the SetActive call goes to
  // Panel and is not recorded.
  EXPECT_EQ(Target()->calls.size(), 8u) << "the persistent calls stay";
}

TEST_F(UiEventTest, BindingsReachComponentsOfInactiveObjectsUnlikeMessages) {
  // A button may open a page that is switched off: its bound call reaches the page's component,
  // where a message to the same object would reach nothing.
  json calls = json::array({{{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "Open"}}});
  ASSERT_EQ(Load(MenuWith("Button", "onClick", calls)), std::vector<std::string>{});
  // The pointer is taken while the object is still active, and the later steps use it without
  // searching again.
  BindingTarget* target = Target();
  target->gameObject()->SetActive(false);
  target->gameObject()->SendMessage("Open");
  // Must hold before the press, or the "Open" expected below could have come from the message.
  EXPECT_TRUE(target->calls.empty());
  eng::GameObject::Find("/Menu/Control")->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(target->calls, std::vector<std::string>{"Open"});
}

TEST_F(UiEventTest, SliderPassesItsValueToABindingWithoutArguments) {
  json calls = json::array({{{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "SetVolume"}}});
  ASSERT_EQ(Load(MenuWith("Slider", "onValueChanged", calls)), std::vector<std::string>{});
  auto* slider = eng::GameObject::Find("/Menu/Control")->GetComponent<eng::Slider>();
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no event
  slider->SetValue(7);      // clamped to the maximum
  // Three sets leave two entries: 0.25 is recorded, its repeat is not, and 7 arrives as 1.
  EXPECT_EQ(Target()->calls, (std::vector<std::string>{"SetVolume 0.25", "SetVolume 1.00"}));
}

TEST_F(UiEventTest, CallsToDestroyedTargetsAreSkipped) {
  json calls = json::array({{{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "Open"}}});
  ASSERT_EQ(Load(MenuWith("Button", "onClick", calls)), std::vector<std::string>{});
  auto* button = eng::GameObject::Find("/Menu/Control")->GetComponent<eng::Button>();
  auto* other = eng::GameObject::Create("Other")->AddComponent<BindingTarget>();
  // Covers the second way to bind: a listener tied to a component's member function, next to the
  // call loaded from the scene.
  button->onClick.AddListener(other, &BindingTarget::Open);
  eng::Object::Destroy(Target()->gameObject());
  eng::Object::Destroy(other->gameObject());
  // Destroy is deferred, so a frame has to run before the press for both targets to be gone.
  Frames(1);
  eng::LogCapture log;
  button->Press();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

TEST_F(UiEventTest, InstantiatedControlsCallIntoTheirOwnCopy) {
  json calls = json::array({{{"target", {{"ref", "/Menu/Target:BindingTarget"}}}, {"method", "Open"}}});
  std::vector<eng::GameObject*> roots;
  ASSERT_EQ(Load(MenuWith("Button", "onClick", calls), &roots), std::vector<std::string>{});
  eng::GameObject* copy = eng::Instantiate(roots[0]);
  // Goes through the copy's own transform, as a path search could land on the original menu.
  copy->transform()->Find("Control")->gameObject()->GetComponent<eng::Button>()->Press();
  EXPECT_EQ(copy->transform()->Find("Target")->gameObject()->GetComponent<BindingTarget>()->calls,
            std::vector<std::string>{"Open"});
  // The original staying empty shows that the copied binding points at the copied target.
  EXPECT_TRUE(Target()->calls.empty());
}

// A target found by name when the click fires: another scene's object, a kept object, one switched
// off, one that is not there (yet).
TEST_F(UiEventTest, ByNameTargetsAreFoundWhenTheEventFires) {
  json calls = json::array({{{"target", {{"find", "Hub:BindingTarget"}}}, {"method", "SetLevel"}, {"args", {4}}}});
  ASSERT_EQ(Load(MenuWith("Button", "onClick", calls)), std::vector<std::string>{})
      << "a target outside the file is no load error";
  // One button serves all the rows without a reload, so neither the miss in the first row nor a
  // target destroyed after a later one may be remembered.
  auto* button = eng::GameObject::Find("/Menu/Control")->GetComponent<eng::Button>();
  struct Row {
    const char* what;
    std::function<BindingTarget*()> make;  // the target there is, or null for none
  } rows[] = {
      {"absent", [] { return nullptr; }},
      {"in the running scene", [] { return eng::GameObject::Create("Hub")->AddComponent<BindingTarget>(); }},
      {"kept across loads",
       [] {
         eng::GameObject* g = eng::GameObject::Create("Hub");
         eng::DontDestroyOnLoad(g);
         return g->AddComponent<BindingTarget>();
       }},
      {"switched off",
       [] {
         eng::GameObject* g = eng::GameObject::Create("Hub");
         g->SetActive(false);
         return g->AddComponent<BindingTarget>();
       }},
      {"the name without the type, then the type",
       [] {
         // This Hub has no BindingTarget, so the search must go on past it to the kept one.
         eng::GameObject::Create("Hub");
         eng::GameObject* g = eng::GameObject::Create("Hub");
         eng::DontDestroyOnLoad(g);
         return g->AddComponent<BindingTarget>();
       }},
  };
  for (const Row& r : rows) {
    BindingTarget* target = r.make();
    // A new capture for each row, so the warning counts start from zero.
    eng::LogCapture log;
    button->Press();
    if (target) {
      EXPECT_EQ(target->calls, std::vector<std::string>{"SetLevel 4"}) << r.what;
      EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), 0) << r.what;
    } else {
      EXPECT_EQ(log.Count(eng::LogLevel::Warning, "\"Hub:BindingTarget\" not found"), 1) << r.what;
      EXPECT_EQ(log.Entries().size(), 1u) << r.what << ": one line";
    }
    // Visits every object because a row may leave two Hubs, a kept one or one switched off; a
    // leftover could answer the next row's press.
    eng::Runtime::Get().ForEachObject([](eng::GameObject* g) {
      if (g->name == "Hub") eng::Object::DestroyImmediate(g);
    });
  }
}

TEST_F(UiEventTest, ByNameTargetsAreCheckedAgainstTheirTypeAtLoad) {
  // No Hub exists during these loads: the type named after the colon is enough to check the method
  // and its arguments.
  struct Row {
    const char* what;
    json call;
    const char* mentions;
  } rows[] = {
      {"no type", {{"target", {{"find", "Hub"}}}, {"method", "Open"}}, "Object:Type"},
      {"unknown type", {{"target", {{"find", "Hub:Nobody"}}}, {"method", "Open"}}, "Nobody"},
      {"unknown method", {{"target", {{"find", "Hub:BindingTarget"}}}, {"method", "Nope"}}, "Nope"},
      {"argument of the wrong type",
       {{"target", {{"find", "Hub:BindingTarget"}}}, {"method", "SetLevel"}, {"args", json::array({"three"})}},
       "argument 1"},
      {"another key beside find",
       {{"target", {{"find", "Hub:BindingTarget"}, {"ref", "/Menu"}}}, {"method", "Open"}},
       "ref"},
  };
  for (const Row& r : rows) {
    std::vector<std::string> errors = Load(MenuWith("Button", "onClick", json::array({r.call})));
    ASSERT_FALSE(errors.empty()) << r.what;
    // Only the first error is examined, so it must itself carry the row's text and the field name.
    EXPECT_NE(errors.front().find(r.mentions), std::string::npos) << r.what << ": " << errors.front();
    EXPECT_NE(errors.front().find("onClick"), std::string::npos) << r.what << ": " << errors.front();
  }
}

}  // namespace
}  // namespace uitest
