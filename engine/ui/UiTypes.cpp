/*
 * Puts the UI components into the global type registry under text names and adds a reader for the
 * "sprites" content kind. Enums go in first with their names and numbers, then each component with
 * its fields, properties and callable methods, and last the sprite reader. A field is bound
 * straight to a data member, while a property goes through a getter and a setter. Two small
 * templates hold the fields that related components inherit, so these are spelled the same for
 * each of them.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

namespace {
// The members belong to the Graphic base, so T must derive from it. The builder comes in as an
// lvalue because the caller goes on to add its own fields to the same one.
template <class T> void GraphicFields(TypeBuilder<T>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
// Takes the temporary that Add returns, since the two layout groups register nothing beyond these
// inherited fields. A group with fields of its own would need a named builder, as Image and Text
// have.
template <class T> void LayoutFields(TypeBuilder<T>&& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight);
}
} // namespace

// Everything here writes to shared registries, not to a world, so it has to run before data that
// names these types is read.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Global();

    // The numbers run row by row from the top, three to a row: row * 3 + column. MiddleRight is
    // row 1, column 2, so 1 * 3 + 2 = 5. Here and in the enums below they are written by hand, so
    // renumbering an enum in its header means changing its list too.
    r.AddEnum<Alignment>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                          {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                          {"LowerRight", 8}});
    r.AddEnum<CanvasRenderMode>({{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}});
    r.AddEnum<CanvasScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.AddEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    r.AddEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    r.AddEnum<SliderDirection>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    r.AddEnum<ScrollMovement>({{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    r.AddEnum<FitMode>({{"Unconstrained", 0}, {"PreferredSize", 1}});

    // The quoted names are separate from the C++ members: renaming a member leaves its registered
    // name alone, while changing the string changes the name that data has to use.
    r.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
    r.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Has no registered fields, but still needs its entry so that it can be found by name.
    r.Add<RectMask>("RectMask");

    // Kept in a variable because GraphicFields takes a non-const reference, which cannot bind to
    // the temporary from Add.
    auto image = r.Add<Image>("Image");
    GraphicFields(image);
    // fillAmount is a property, so a value set by name passes through SetFillAmount like one set
    // from code.
    image.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
    auto text = r.Add<Text>("Text");
    GraphicFields(text);
    text.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText);

    r.Add<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Method("Press", &Button::Press);
    r.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // isOn is written through SetIsOnWithoutNotify, while SetIsOn is offered as a method. Setting
    // the property and calling the method are therefore two different paths, and swapping the
    // setter would change what loading a toggle does.
    r.Add<Toggle>("Toggle")
        .Field("interactable", &Toggle::interactable)
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // The value property writes through LoadValue; SetValue is reachable only as a method, the
    // same split as in Toggle.
    r.Add<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::Value, &Slider::LoadValue)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
    r.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
    // Text is read and written through GetText and LoadText, so the stored string is never bound
    // directly as a field.
    r.Add<InputField>("InputField")
        .Field("interactable", &InputField::interactable)
        .Property("text", &InputField::GetText, &InputField::LoadText)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
    LayoutFields(r.Add<VerticalLayoutGroup>("VerticalLayoutGroup"));
    LayoutFields(r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    r.Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    // Called with one entry's name and its JSON. A false return goes with the message that
    // FromJson was given to fill.
    Content::AddKind("sprites", [](const std::string& name, const Json& value, std::string& error) {
        Sprite sprite;
        // Leaving here keeps a half-read sprite out of the assets, because Add comes only after a
        // full parse.
        if (!Sprite::FromJson(name, value, sprite, error)) return false;
        // Shared as const, so those who hold the sprite see one object that none of them can
        // change through this pointer.
        Assets::Add<Sprite>(name, std::make_shared<const Sprite>(std::move(sprite)));
        return true;
    });
}

} // namespace eng
