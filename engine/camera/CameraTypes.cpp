/*
 * Registers the camera components with their scene fields in the global type registry, in one
 * plain pass.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterCameraTypes() {
    auto& r = TypeRegistry::Global();
    r.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
    // The axes and orbits are structured values that go through the codecs in FreeLookCamera.h.
    // Those leave out inputAxisValue, so the last input read is not part of the data.
    r.Add<FreeLookCamera>("FreeLookCamera")
        .Field("follow", &FreeLookCamera::follow)
        .Field("lookAt", &FreeLookCamera::lookAt)
        .Field("xAxis", &FreeLookCamera::xAxis)
        .Field("yAxis", &FreeLookCamera::yAxis)
        .Field("orbits", &FreeLookCamera::orbits);
    r.Add<ImpulseSource>("ImpulseSource")
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("amplitudeGain", &ImpulseSource::amplitudeGain)
        .Field("frequencyGain", &ImpulseSource::frequencyGain)
        .Field("duration", &ImpulseSource::duration)
        .Method("GenerateImpulse", static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse));
    r.Add<ImpulseListener>("ImpulseListener").Field("gain", &ImpulseListener::gain);
}

} // namespace eng
