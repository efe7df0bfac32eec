#pragma once
// The framework's table of saved key names. SaveController spells its own keys; these stay for tools and
// for code that names keys from the table.
struct SaveDataName {
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* LEVEL_TOTAL = "Level_Total";
    static constexpr const char* MONEY = "Money";
    static constexpr const char* PLAYER_SPEED = "PlayerSpeed";
    static constexpr const char* PLAYER_DAMAGE = "PlayerDamage";
    static constexpr const char* PLAYER_ATTACK_SPEED = "PlayerAttackSpeed";
    static constexpr const char* PLAYER_SPEED_LEVEL = "PlayerSpeedLevel";
    static constexpr const char* PLAYER_DAMAGE_LEVEL = "PlayerDamageLevel";
    static constexpr const char* PLAYER_ATTACK_SPEED_LEVEL = "PlayerAttackSpeedLevel";
    static constexpr const char* PLAYER_SPEED_COST = "PlayerSpeedCost";
    static constexpr const char* PLAYER_DAMAGE_COST = "PlayerDamageCost";
    static constexpr const char* PLAYER_ATTACK_SPEED_COST = "PlayerAttackSpeedCost";
    static constexpr const char* CAPAPULT_DAMAGE = "CapapultDamage";
    static constexpr const char* CAPAPULT_DAMAGE_LEVEL = "CapapultDamageLevel";
    static constexpr const char* CAPAPULT_UPGRADE_COST = "CapapultUpgradeCost";
    static constexpr const char* TOTAL_MONEY = "TotalMoney";
    static constexpr const char* WALL_LEFT = "WallLeft";
    static constexpr const char* WALL_RIGHT = "WallRight";
    static constexpr const char* WALL_FORWARD = "WallForward";
    static constexpr const char* SETTINGS_HAPTIC = "SettingsHaptic";
    static constexpr const char* SETTINGS_SOUND = "SettingsSound";
    static constexpr const char* SETTINGS_VFX = "SettingsVfx";
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* GameType = "GameType";
};
