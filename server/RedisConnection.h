// One connection to a Redis server: commands go as argument vectors, so a value is never
// parsed as part of a command, and replies come back as owned objects.
#pragma once

#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

namespace scores {

class RedisConnection {
 public:
  struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
  };
  using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

  // Throws std::runtime_error when the server cannot be reached.
  RedisConnection(const std::string& host, int port);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Throws std::runtime_error when the connection fails or Redis answers with an error.
  Reply Command(const std::vector<std::string>& arguments);
  // Sends every command before reading any reply: one round trip for many commands.
  std::vector<Reply> Pipeline(const std::vector<std::vector<std::string>>& commands);

  static std::string Text(const redisReply& reply);
  static long long Integer(const redisReply& reply);

 private:
  void Append(const std::vector<std::string>& arguments);
  Reply Read();

  redisContext* context = nullptr;
};

}  // namespace scores
