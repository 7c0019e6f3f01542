#pragma once

// The tuning values of one character template; HeroController carries them as its own fields.
struct HeroTuning {
  float moveLeftRight = 5;  // lane width
  float speedMoveLeftRight = 1;
  float speedMoveBack = 1;
  float numSpeedAct = 2;  // multiplies every movement speed and downward push
  float jumpNormalHeight = 5, speedJumpNormal = 1;
  float jumpPowerHeight = 7, speedJumpPower = 1;
  float jumpRocketHeight = 20, speedJumpRocket = 1;
  float jumpJumperHeight = 20, speedJumpJumper = 1;
  float jumpCableHeight = 20, speedJumpCable = 1;
  float jumpBonusHeight = 10, speedJumpBonus = 1;
  float timeFallNormal = 0.2f;
  float timeFallPower = 0.3f;
  float timeFallJumper = 2;
  float numSpeedAni = 3;
  float balloonHeight = 100;  // absolute height of the balloon flight
  float speedBalloonFly = 1;  // its climb at numSpeedAct × this units a second
  float timeFlying = 6;       // seconds the balloon stays at its height
};
