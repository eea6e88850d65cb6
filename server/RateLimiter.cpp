/*
 * Keeps one token bucket per key, refilled by the time elapsed when the key asks rather than by a
 * timer, all under one mutex.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace scores {

namespace {

// How often the table is swept of full buckets.
constexpr auto SWEEP_EVERY = std::chrono::seconds(10);

}  // namespace

RateLimiter::RateLimiter(double rate, double burst) : rate(rate), burst(std::max(burst, 1.0)) {}

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (rate <= 0) return true;
  std::lock_guard lock(mutex);
  if (now - lastSweep > SWEEP_EVERY) ForgetFullBuckets(now);
  auto [bucket, added] = buckets.try_emplace(key, Bucket{burst, now});
  Bucket& b = bucket->second;
  // At rate 2 and burst 5, a bucket of 0.5 left for 1.5 seconds holds 3.5, and 2.5 after this
  // request.
  b.tokens = std::min(burst, b.tokens + std::chrono::duration<double>(now - b.at).count() * rate);
  b.at = now;
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  lastSweep = now;
  // A full bucket equals the one a new key starts with, so dropping it changes no answer.
  std::erase_if(buckets, [&](const auto& entry) {
    const Bucket& b = entry.second;
    return b.tokens + std::chrono::duration<double>(now - b.at).count() * rate >= burst;
  });
}

}  // namespace scores
