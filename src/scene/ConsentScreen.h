#pragma once

namespace engine {
class SceneObject;
}
namespace UITemplate {
class ConsentCard;
}

// The advert consent card over every screen ("Canvas/Consent/Card"): a dimmed backdrop,
// a heading, a line of text, a link to the privacy policy ("Content/Privacy") and two
// choices ("Content/ConsentPersonalised", "Content/ConsentNotPersonalised").
UITemplate::ConsentCard* BuildConsentScreen(engine::SceneObject* canvas);
