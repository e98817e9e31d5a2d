#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

// A boss's name caption: fetches its boss from obj on the first frame and writes a fixed text into its
// caption every frame.
class BossCaption : public eng::Component {
public:
    // scene data
    eng::ObjectRef obj;
    eng::Ref<eng::Text> caption;   // registered under the name each caption's scenes use

protected:
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b, const char* captionField) {
        b.Field("obj", &T::obj).Field(captionField, &T::caption);
    }

    virtual void FetchBoss() = 0;
    [[nodiscard]] virtual std::string_view Text() const = 0;
    virtual void AfterWrite() {}

    void OnStart() override;
    void OnUpdate() override;
};
