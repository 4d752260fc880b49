#pragma once
// The avatar in a level wears the colours saved on the character page: every part tagged
// "Hair" takes the saved hair colour, every part tagged "Skin" the saved skin colour, as the
// "_HairColor" / "_SkinColor" of its own material (the boy's or the girl's saved indices, by
// `girl`). Without a save (no DataManager) it wears the first colours of each wheel.

namespace engine {
class GameObject;
}

namespace padvinder {

void WearSavedColours(engine::GameObject& avatar, bool girl);

}  // namespace padvinder
