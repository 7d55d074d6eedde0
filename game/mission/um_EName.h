#pragma once
// um_EName: the environments a road level can be dressed as (um_EnvirementManager).
namespace game {

enum class um_EName { Snow = 0, Forest = 1 };

}  // namespace game
