/*
 * Checks prefabs, which build an object tree with a stored function, and field tables, which reach
 * a component's members by name. A prefab keeps one specimen that never wakes, while Instantiate
 * yields awake copies whose fields were set before Awake ran. Card serves both parts, and GoldCard
 * shows that a derived table includes the fields of its base.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class Card : public Component {
  public:
    std::string Answer;
    int Number = 0;
    bool IsOpen = false;
    std::vector<int> Values;
    Handle<SceneObject> Target;
    // Keeps what Answer held when Awake ran, which tells whether the builder's values were set
    // before or after waking.
    std::string seenInAwake;

    const FieldTable& Fields() const override {
        // The local static is built on the first call and then shared by all instances.
        static const FieldTable table = FieldTable::Of<Card>()
                                            .Add("Answer", &Card::Answer)
                                            .Add("Number", &Card::Number)
                                            .Add("IsOpen", &Card::IsOpen)
                                            .Add("Values", &Card::Values)
                                            .Add("Target", &Card::Target);
        return table;
    }

  protected:
    void Awake() override { seenInAwake = Answer; }
};

class GoldCard : public Card {
  public:
    float Shine = 0.5f;
    const FieldTable& Fields() const override {
        // Passing Card's table to Of makes the inherited fields reachable. The qualified call
        // Card::Fields() bypasses virtual dispatch; a plain Fields() would enter this function
        // again while its static is still being built.
        static const FieldTable table =
            FieldTable::Of<GoldCard>(&Card::Fields()).Add("Shine", &GoldCard::Shine);
        return table;
    }
};

std::shared_ptr<Prefab> CardPrefab() {
    return Prefab::Make("Card", [](SceneObject& root) {
        root.SetLayer(5);
        root.GetTransform().SetLocalPosition({5, 5, 5});
        // Answer is set only after AddComponent has returned, so Awake must wait until the builder
        // is done. If it ran inside AddComponent, seenInAwake would be empty in the copies.
        root.AddComponent<Card>().Answer = "circle";
        SceneObject::Create("Face", &root);
    });
}

}  // namespace

TEST(Prefab, InstancesWakeWithTheFieldsTheBuilderSet) {
    Runner runner;
    auto prefab = CardPrefab();
    SceneObject& parent = runner.GetScene().CreateRoot("Cards");
    SceneObject& copy = Instantiate(*prefab, &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.GetComponent<Card>()->seenInAwake, "circle");
    EXPECT_NE(copy.Find("Face"), nullptr);
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(5, 5, 5));
}

TEST(Prefab, SpecimenIsBuiltOnceAndNeverWakes) {
    Runner runner;
    auto prefab = CardPrefab();
    SceneObject& a = prefab->Specimen();
    SceneObject& b = prefab->Specimen();
    EXPECT_EQ(&a, &b);
    EXPECT_FALSE(a.ActiveInHierarchy());
    // The builder set Answer to "circle" and Awake would have copied it, so an empty string shows
    // that Awake did not run.
    EXPECT_EQ(a.GetComponent<Card>()->seenInAwake, "");
    EXPECT_EQ(a.Layer(), 5);
}

TEST(Prefab, CopyingALiveObjectRebuildsItsPrefab) {
    Runner runner;
    auto prefab = CardPrefab();
    SceneObject& first = Instantiate(*prefab);
    // The copy below comes from the prefab and not from the live object's state, so this change
    // must not show up in it.
    first.GetComponent<Card>()->Answer = "changed";
    SceneObject* second = Instantiate(first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, &first);
    EXPECT_EQ(second->GetComponent<Card>()->Answer, "circle");

    SceneObject& plain = runner.GetScene().CreateRoot("Plain");
    LogCapture capture;
    // Plain was not made from a prefab, so there is nothing to rebuild: the result is null and one
    // line is logged.
    EXPECT_EQ(Instantiate(plain), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(FieldTable, ReadsAndWritesFieldsByName) {
    Runner runner;
    SceneObject& obj = runner.GetScene().CreateRoot("C");
    auto& card = obj.AddComponent<GoldCard>();
    card.Answer = "star";
    card.Values = {1, 2};
    card.Target = Handle<SceneObject>(obj);

    ASSERT_NE(FieldPointer<std::string>(card, "Answer"), nullptr);
    *FieldPointer<std::string>(card, "Answer") = "heart";
    EXPECT_EQ(card.Answer, "heart");
    EXPECT_EQ(FieldPointer<int>(card, "Answer"), nullptr) << "wrong type";
    EXPECT_EQ(FieldPointer<int>(card, "Missing"), nullptr);
    ASSERT_NE(FieldPointer<float>(card, "Shine"), nullptr);

    struct Row {
        const char* field;
        const char* json;
    };
    // Answer was overwritten through its pointer above, Number, IsOpen and Shine keep their
    // defaults, and Target, a handle, is written as the name of its object, "C".
    const Row rows[] = {{"Answer", "\"heart\""}, {"Number", "0"},     {"IsOpen", "false"},
                        {"Values", "[1,2]"},     {"Target", "\"C\""}, {"Shine", "0.5"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(FieldJsonText(card, row.field).value_or("<none>"), row.json);
    }
    EXPECT_FALSE(FieldJsonText(card, "Missing").has_value());
    EXPECT_EQ(card.TypeName(), "GoldCard");
}

TEST(FieldJson, QuotesControlCharactersAndQuotes) {
    EXPECT_EQ(JsonQuote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
}
