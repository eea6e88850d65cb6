// Requests per key (an address, a device) as token buckets: a burst is allowed, then `rate`
// a second. Buckets that have filled up again are forgotten, so the table stays as small as
// the set of keys that were busy lately.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // `rate` requests a second after a burst of `burst`; a rate of 0 or less limits nothing.
  RateLimiter(double rate, double burst);

  // Whether `key` may make a request now; takes one from its bucket if so.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point at;
  };

  void ForgetFullBuckets(Clock::time_point now);

  double rate;
  double burst;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
  Clock::time_point lastSweep{};
};

}  // namespace scores
