/*
 * Wraps one hiredis context: commands are queued in its output buffer, and reading the first reply
 * sends them. Replies come back in the order of the commands, so each Append needs one Read.
 * Failures throw, and after a throw replies may still be pending, so the connection must not be
 * used again.
 */
#include "server/RedisConnection.h"

#include <stdexcept>

namespace scores {

namespace {

constexpr timeval CONNECT_TIMEOUT{2, 0};
// A command that takes longer means a Redis in trouble; the request fails instead of hanging.
constexpr timeval COMMAND_TIMEOUT{5, 0};

}  // namespace

RedisConnection::RedisConnection(const std::string& host, int port) {
  context = redisConnectWithTimeout(host.c_str(), port, CONNECT_TIMEOUT);
  if (!context || context->err) {
    // A failed connect can still return a context that holds the reason, so the text is copied
    // before the context is freed. The free is needed here because the destructor does not run
    // when the constructor throws.
    std::string reason = context ? context->errstr : "out of memory";
    redisFree(context);
    throw std::runtime_error("redis " + host + ":" + std::to_string(port) + ": " + reason);
  }
  redisSetTimeout(context, COMMAND_TIMEOUT);
}

RedisConnection::~RedisConnection() { redisFree(context); }

void RedisConnection::Append(const std::vector<std::string>& arguments) {
  std::vector<const char*> pointers;
  std::vector<size_t> lengths;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.data());
    lengths.push_back(argument.size());
  }
  // Lengths go with the pointers, so an argument may hold spaces or zero bytes. hiredis copies the
  // arguments, so the pointers need to last only for this call.
  if (redisAppendCommandArgv(context, static_cast<int>(arguments.size()), pointers.data(), lengths.data()) !=
      REDIS_OK)
    throw std::runtime_error(std::string("redis: ") + context->errstr);
}

RedisConnection::Reply RedisConnection::Read() {
  void* raw = nullptr;
  if (redisGetReply(context, &raw) != REDIS_OK || !raw)
    throw std::runtime_error(std::string("redis: ") + (context->err ? context->errstr : "no reply"));
  Reply reply(static_cast<redisReply*>(raw));
  if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("redis: " + Text(*reply));
  return reply;
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& arguments) {
  Append(arguments);
  return Read();
}

std::vector<RedisConnection::Reply> RedisConnection::Pipeline(const std::vector<std::vector<std::string>>& commands) {
  for (const auto& command : commands) Append(command);
  std::vector<Reply> replies;
  for (size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
  return replies;
}

std::string RedisConnection::Text(const redisReply& reply) {
  return reply.str ? std::string(reply.str, reply.len) : "";
}

long long RedisConnection::Integer(const redisReply& reply) {
  // A number that arrives as text is parsed; a reply with neither, such as nil, counts as 0.
  if (reply.type == REDIS_REPLY_INTEGER) return reply.integer;
  return reply.str ? std::stoll(Text(reply)) : 0;
}

}  // namespace scores
