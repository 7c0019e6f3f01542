# The longest tests, started first so that none is left running alone at the end. ctest learns the
# costs of a build folder's earlier runs by itself; these hold for a fresh one (as in CI). The
# figures are seconds of processor time under the sanitizers; a renamed test only loses its place.
# Each test folder of the build includes this file.
foreach(entry IN ITEMS
    "Pickups.TheAutopilotTakesCoinsAndPowerUpsReachesAnotherSceneAndTheSameSeedTakesTheSame=27"
    "Fairness/FairnessReplays.TheRealHeroRunsTheModelsPlansOfTheShippedLevelData/0=28"
    "Fairness/FairnessReplays.TheRealHeroRunsTheModelsPlansOfTheShippedLevelData/1=28"
    "WindowClose.ClosingTheWindowDuringARunBanksIt=13"
    "LeavingARun.ATerminationSignalBanksTheRunUnderWay=13"
    "Replay.AWindowSessionReplaysHeadlessToTheSameSummary=12"
    "LeavingARun.TheLastFrameBanksTheRunUnderWayAndABookedGameOverOnce=11"
    "Goals.ARunThatCollectsTheItemsAndLettersIsPaid=10"
    "EdgeLane.TwoRightSwipesBumpTheSideOfTheTrackThenTheRunEndsInACrash=9"
    "CameraClearance.NoPickupNorTheBalloonCoversTheScreenAndNoButtonTheRunnerThroughAClimbAndALanding=9"
    "SaveMe.CrashReviveCrashDeclineAndAPauseThatStopsTheRunWhereItIs=8"
    "Stores/VerifiedScoreTest.TheGamesOwnPostIsVerifiedAndATamperedScoreIsNot/sqlite=10"
    "Stores/VerifiedScoreTest.TheGamesOwnPostIsVerifiedAndATamperedScoreIsNot/postgresql=10")
  string(FIND "${entry}" "=" at REVERSE)
  string(SUBSTRING "${entry}" 0 ${at} name)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()

# Races between two games keep to the wall clock, as a player's would: they run alone, so that a busy
# machine's other tests do not slow one racer behind the other.
foreach(name IN ITEMS
    RaceTest.QuickMatchStartsBothTogetherAndTheOneWithoutInputLosesOnce
    RaceTest.APlayerKilledMidRaceLosesTheRoomAndCountsTheRaceBrokenAtItsNextStart
    RaceTest.AMasterWhoKicksLeavesTooAndBothMeetAgainByQuickMatch
    RaceTest.ARoomFromTheListStartedByItsMasterRacesThroughALinkThatLosesOneDatagramInTen)
  set_tests_properties("${name}" PROPERTIES RUN_SERIAL TRUE)
endforeach()
